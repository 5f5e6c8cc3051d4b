! ALLOCATE and DEALLOCATE of many live POINTER arrays.
!   gf_pointer_blocks BLOCKS ROUNDS oldest|newest
program pointer_blocks
  implicit none
  type holder
    integer, pointer :: a(:) => null()
  end type
  type(holder), allocatable :: arrays(:)
  character(len=16) :: arg
  integer :: blocks, rounds, r, j, k
  logical :: oldest_first
  integer(8) :: total

  call get_command_argument(1, arg); read (arg, *) blocks
  call get_command_argument(2, arg); read (arg, *) rounds
  call get_command_argument(3, arg); oldest_first = arg == 'oldest'
  allocate (arrays(blocks))
  total = 0
  do r = 1, rounds
    do k = 1, blocks
      allocate (arrays(k)%a(4))
      arrays(k)%a(1) = k - 1
    end do
    do j = 1, blocks
      if (oldest_first) then
        k = j
      else
        k = blocks + 1 - j
      end if
      total = total + arrays(k)%a(1)
      deallocate (arrays(k)%a)
    end do
  end do
  print '(i0)', total
end program
