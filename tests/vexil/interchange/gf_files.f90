! The other side of the interchange tests: writes an unformatted sequential
! and an unformatted direct-access file, or reads the same files back and
! checks every value.  Usage: gf_files write|check SEQUENTIAL DIRECT
program gf_files
  implicit none
  character(len=4096) :: mode, seq, dir
  integer(1) :: big(100000), back(100000)
  integer :: i, k, arr(3), ios
  double precision :: x
  character(len=5) :: word

  call get_command_argument(1, mode)
  call get_command_argument(2, seq)
  call get_command_argument(3, dir)
  do i = 1, 100000
    big(i) = int(mod(i, 251) - 125, 1)
  end do

  if (mode == 'write') then
    open(10, file=seq, form='unformatted', access='sequential', status='replace')
    write(10) 42, 3.25d0
    write(10) big
    write(10)
    write(10) 'hello', (/ 1, 2, 3 /)
    close(10)
    open(11, file=dir, form='unformatted', access='direct', recl=16, status='replace')
    write(11, rec=3) 2.5d0, 9
    write(11, rec=1) 7
    close(11)
  else
    open(10, file=seq, form='unformatted', access='sequential', status='old')
    read(10) k, x
    call expect(k == 42 .and. x == 3.25d0, 'record 1')
    read(10) back
    call expect(all(back == big), 'record 2')
    read(10)
    read(10) word, arr
    call expect(word == 'hello' .and. all(arr == (/ 1, 2, 3 /)), 'record 4')
    read(10, iostat=ios) k
    call expect(ios < 0, 'end of file')
    close(10)
    open(11, file=dir, form='unformatted', access='direct', recl=16, status='old')
    read(11, rec=3) x, k
    call expect(x == 2.5d0 .and. k == 9, 'direct record 3')
    read(11, rec=1) k
    call expect(k == 7, 'direct record 1')
    close(11)
    print '(a)', 'ok'
  end if

contains

  subroutine expect(condition, what)
    logical, intent(in) :: condition
    character(len=*), intent(in) :: what
    if (.not. condition) then
      print '(2a)', 'wrong: ', what
      stop 1
    end if
  end subroutine expect

end program gf_files
