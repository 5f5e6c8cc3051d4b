! The same work as f77_list_namelist.c under the GNU Fortran run time.
program f77_list_namelist
  implicit none
  character(len=16) :: part
  integer :: i, n
  double precision :: x, total
  double precision, allocatable :: a(:)
  namelist /g/ a
  part = ''
  if (command_argument_count() > 0) call get_command_argument(1, part)
  if (part == '' .or. part == 'listwrite') then
    open(10, file='gf_list.dat', status='replace')
    do i = 0, 999999
      x = i * 0.25d0 + 0.5d0
      write(10, '(F16.6,I10)') x, i
    end do
    close(10)
  end if
  if (part == '' .or. part == 'listread') then
    open(10, file='gf_list.dat', status='old')
    total = 0
    do i = 0, 999999
      read(10, *) x, n
      total = total + x + n
    end do
    print '(ES14.6)', total
    close(10)
  end if
  if (part == '' .or. part == 'namelist') then
    allocate(a(100000))
    do i = 1, 100000
      a(i) = (i - 1) * 1.5d0 + 0.125d0
    end do
    open(10, file='gf_namelist.dat', status='replace')
    write(10, nml=g)
    close(10)
    a = 0
    open(10, file='gf_namelist.dat', status='old')
    read(10, nml=g)
    close(10)
    print '(ES14.6)', sum(a)
  end if
end program f77_list_namelist
